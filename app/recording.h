#pragma once

#include "platform/outcome.h"

#include <cstdint>
#include <memory>
#include <string>

namespace file_writer {
class StreamingFile;
}

// Recording of the run as an animation: a picture of the frame's client area at the
// start and then every few periods, at most 25 a second of run time, timed by the
// periods' lengths. Encoding runs on a thread of its own and the file grows on disk as
// it goes, in a temporary file beside its target that takes the target's place, whole,
// when the recording ends. While a recording runs, SIGTERM, SIGINT and SIGHUP, and the
// loss of the display, end it with its file in place before the program ends.

// What ends a recording; the user is told of every end but Stop recording's.
enum class RecordingEnd {
    stopped,   // File > Stop recording, or a new recording
    reset,     // Reset
    runEnd,    // the run at its time limit
    exit,      // Exit, or the frame closed
};

// Starts recording into `path`, an animated GIF or an MP4 by its extension; fails when
// that cannot be, the target tried first (a missing folder, a FIFO, a folder that takes
// no files are refused now), and on a screen too large to record.
Status startRecording(const std::string& path);

// After each period's displays: counts the period and takes a picture when one is due.
// A recording that has failed (a full disk) ends here with a warning.
void recordPeriod();
// Whether a recording is being made: its pictures keep the windows' sizes.
bool recordingRuns();
// Whether the coming recordPeriod() takes a picture (or the run's end does): the
// windows are to show all of that period then.
bool recordingWantsPicture();
// At the very end of each period, after its wait: on screen, a run at its time limit ends
// the recording there, so that finishing and writing the file comes after the last period.
void recordRunEnd();

// After a Reset with new settings (No color, Ensemble, Sizes..., Select exitation, Show
// energy levels), before the run starts: a recording goes on, from the windows as they
// are now; its file starts again, as nothing of the run has been recorded yet.
void recordingSettingsChanged();

// Ends the recording, if any, and puts its file in place; says so, or why it failed
// (leaving no file).
void endRecording(RecordingEnd why);

// A recording whose file is complete but not yet in place (an export's, which is written
// after the export's files): commit() puts it in place; dropped without, it is removed.
class FinishedRecording {
public:
    explicit FinishedRecording(std::unique_ptr<file_writer::StreamingFile> file);
    FinishedRecording(FinishedRecording&&) noexcept;
    ~FinishedRecording();
    Status commit();

private:
    std::unique_ptr<file_writer::StreamingFile> file_;
};

// Ends the recording without putting its file in place. Fails when it could not be
// completed; no file is left then.
Result<FinishedRecording> finishRecording();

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

// Recordings are made on screens of at most this many pixels, a 4K screen's, either way
// round, so that memory stays bounded (some 270 MB); a larger screen is refused.
inline constexpr int largestRecordingWidth = 3840;
inline constexpr int largestRecordingHeight = 2160;

// Record... is offered from a reset until the run's time limit, where this build can record.
void offerRecording(bool offered);

// File > Record... and Stop recording, and File > Save data...
void record();
void saveData();
