#pragma once

#include "platform/outcome.h"

#include <cstdint>
#include <string>

// Recording of the run as an animation: a picture of the frame's client area at the
// start and then every few periods, at most 25 a second of run time, timed by the
// periods' lengths. Encoding runs on a thread of its own; the file is written whole when
// the recording ends, or not at all.

// Starts recording into `path`, an animated GIF or an MP4 by its extension; fails when
// that cannot be.
Status startRecording(const std::string& path);

// After each period's displays: counts the period and takes a picture when one is due.
void recordPeriod();
// At the very end of each period, after its wait: on screen, a run at its time limit ends
// the recording there, so that finishing and writing the file comes after the last period.
void recordRunEnd();

// Ends the recording, if any, and writes its file. A failure is told to the user and
// leaves no file.
void endRecording();

// Ends the recording without writing its file: the file's bytes, for the export's files.
// Fails when it could not be completed.
Result<std::string> finishRecording();

// What the last finished recording took, for measurements.
struct RecordingStats {
    long frames = 0;
    std::int64_t runTimeMs = 0;
    std::size_t bytes = 0;
    double encoderCpuSeconds = 0;
    std::size_t mostQueued = 0;
};
const RecordingStats& lastRecordingStats();

// Periods between two pictures at the given speed: 4 at speed 100, 1 from speed 25 down.
int periodsPerPicture(int speed);

// Record... is offered from a reset until the run's time limit, where this build can record.
void offerRecording(bool offered);

// File > Record... and Stop recording, and File > Save data...
void record();
void saveData();
