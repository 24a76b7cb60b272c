#include "app/recording.h"

#include "app/client_area_picture.h"
#include "app/simulation/simulation.h"
#include "resources/menu_ids.h"
#include "app/options.h"
#include "app/run_data.h"
#include "platform/cp_file_dialog.h"
#include "platform/cp_file_offer.h"
#include "platform/cp_menu.h"
#include "platform/cp_window.h"
#include "platform/encoder_thread.h"
#include "platform/file_writer.h"
#include "platform/translation.h"

#include <memory>

namespace {

// The shortest time between two pictures: 25 a second.
constexpr int shortestPictureMs = 40;
// The last picture stays this long before the animation ends or starts again.
constexpr int lastPictureMs = 2000;

struct Recording {
    std::string path;
    ClientAreaPicture picture;
    std::unique_ptr<EncoderThread> encoder;
    std::int64_t elapsedMs = 0;  // run time recorded
    int periodsSincePicture = 0;
    long frames = 0;
};

std::unique_ptr<Recording> recording;
RecordingStats stats;

void showRecordItem()
{
    const char* text = recording ? tr("Stop &recording") : tr("&Record...");
    if (CPMenu* m = run().menuP) m->setMenuItemText(idRecord, text);
}

void takePicture()
{
    recording->encoder->post(recording->picture.take(), recording->elapsedMs);
    ++recording->frames;
    recording->periodsSincePicture = 0;
}


}  // namespace

void offerRecording(bool offered)
{
    const CPMenuItemState itemState = offered && animationEncodingAvailable() ? CPItemEnabled : CPItemGrayed;
    if (CPMenu* m = run().menuP) m->setMenuItemState(idRecord, itemState);
}

int periodsPerPicture(int speed)
{
    const int periodMs = periodMsAt(std::max(speed, 1));
    return (shortestPictureMs + periodMs - 1) / periodMs;
}

Status startRecording(const std::string& path)
{
    if (recording) endRecording();
    const std::optional<AnimationFormat> format = animationFormatOf(path);
    if (!format) return Failure{trArgs("the file name must end in .gif or .mp4: %1", {path})};
    auto r = std::make_unique<Recording>();
    r->path = path;
    EncoderResult encoder = makeAnimationEncoder(*format, r->picture.width(), r->picture.height());
    if (!encoder) return encoder.status();
    r->encoder = std::make_unique<EncoderThread>(std::move(*encoder));
    recording = std::move(r);
    takePicture();
    showRecordItem();
    return {};
}

void recordPeriod()
{
    if (!recording) return;
    const Run& r = run();
    recording->elapsedMs += r.periodMs();
    ++recording->periodsSincePicture;
    // The run's last picture is taken when the recording ends.
    if (r.state != closed && recording->periodsSincePicture >= periodsPerPicture(r.speed)) takePicture();
}

void recordRunEnd()
{
    // An export hands the recording to its files instead.
    if (run().state == closed && !programOptions.exportDir) endRecording();
}

Result<std::string> finishRecording()
{
    if (!recording) return Failure{tr("there is no recording")};
    // What the windows show now ends the animation.
    if (recording->periodsSincePicture > 0) takePicture();
    const std::unique_ptr<Recording> r = std::move(recording);
    showRecordItem();
    Result<std::string> file = r->encoder->finish(r->elapsedMs + lastPictureMs);
    stats = {r->frames, r->elapsedMs, file ? file->size() : 0, r->encoder->cpuSeconds(), r->encoder->mostQueued()};
    return file;
}

void endRecording()
{
    if (!recording) return;
    const std::string path = recording->path;
    const Result<std::string> file = finishRecording();
    const Status saved = file ? file_writer::writeFile(path, *file) : file.status();
    if (!saved)
        CPFileDialog::showWarning(run().pG, tr("Record"),
                                  tr("The recording was not saved.") + std::string("\n\n") + saved.error());
}

const RecordingStats& lastRecordingStats() { return stats; }

void record()
{
    if (recording) {
        endRecording();
        return;
    }
    const CPSaveRequest request{tr("Record"),
                                run().simulation->recordingName,
                                {{tr("Animated GIF"), "gif"}, {tr("MP4 video"), "mp4"}}};
    const auto path = CPFileDialog::askSavePath(run().pG, request);
    if (!path) return;
    if (const Status started = startRecording(*path); !started)
        CPFileDialog::showWarning(run().pG, tr("Record"),
                                  tr("The recording could not start.") + std::string("\n\n") + started.error());
}

void saveData()
{
    const Result<CPFileOffer> offered =
        CP_offerFileForms(run().pG, tr("Save data"), "data.csv",
                          {{trArgs("%1 file", {"CSV"}), "csv", "text/csv", runDataCsv},
                           {tr("CSV for spreadsheets with decimal comma"), "csv", "text/csv", runDataSpreadsheet}});
    if (!offered)
        CPFileDialog::showWarning(run().pG, tr("Save data"),
                                  tr("The data were not saved.") + std::string("\n\n") + offered.error());
}
