/*
 * Turns the periods of a run into an animation file. startRecording opens the file and the encoder
 * and posts the first picture; recordPeriod adds up the periods' lengths and posts further
 * pictures to the encoder's thread. Whatever completes a recording goes through finishFile, which
 * leaves the file still to be committed: finishRecording hands it out in that state, while
 * endRecording and the ends of the process commit it at once. The pointer `recording` is the
 * shared state, and being null means that no recording runs.
 */
#include "app/recording.h"

#include "app/client_area_picture.h"
#include "app/window_arrangement.h"
#include "app/simulation/simulation.h"
#include "resources/menu_ids.h"
#include "app/options.h"
#include "app/run_data.h"
#include "platform/cp_file_dialog.h"
#include "platform/cp_file_offer.h"
#include "platform/cp_frame.h"
#include "platform/cp_menu.h"
#include "platform/cp_window.h"
#include "platform/encoder_thread.h"
#include "platform/file_writer.h"
#include "platform/termination_signals.h"
#include "platform/translation.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The shortest time between two pictures: 25 a second.
constexpr int shortestPictureMs = 40;
// The last picture stays this long before the animation ends or starts again.
constexpr int lastPictureMs = 2000;

// The encoder's bytes go straight into the recording's temporary file.
class FileOutput final : public AnimationOutput {
public:
    explicit FileOutput(file_writer::StreamingFile& file) : file_(file) {}
    Status writeAt(std::uint64_t offset, std::string_view bytes) override { return file_.writeAt(offset, bytes); }
    Result<std::size_t> readAt(std::uint64_t offset, char* into, std::size_t size) override
    {
        return file_.readAt(offset, into, size);
    }
    std::uint64_t size() const override { return file_.size(); }

private:
    file_writer::StreamingFile& file_;
};

// open() passes `output` to the encoder by reference, so a Recording stays at one heap address and
// only the unique_ptr to it is moved.
struct Recording {
    std::string path;
    ClientAreaPicture picture;
    std::unique_ptr<file_writer::StreamingFile> file = std::make_unique<file_writer::StreamingFile>();
    // Must be declared after `file`, which it dereferences. It refers to the StreamingFile itself,
    // so moving the unique_ptr out in finishFile leaves the reference valid.
    FileOutput output{*file};
    std::unique_ptr<EncoderThread> encoder;  // ends before the file
    std::int64_t elapsedMs = 0;  // run time recorded
    // Above zero when the recording ends, it tells finishFile that the last picture is out of
    // date.
    int periodsSincePicture = 0;
    long frames = 0;
    std::string frameTitle;  // the frame's title without "Recording"
};

// Null from the moment a recording is handed on to be finished, so a second attempt to end it,
// such as endAtExit, finds nothing to do.
std::unique_ptr<Recording> recording;
// Set by finishFile even if the encoder then reports a failure; a recording dropped by
// recordPeriod leaves the earlier figures standing.
RecordingStats stats;

// The text follows `recording`, so call this after the pointer has been set or cleared.
void showRecordItem()
{
    const char* text = recording ? tr("Stop &recording") : tr("&Record...");
    if (CPMenu* m = run().menuP) m->setMenuItemText(idRecord, text);
}

// Four bytes a pixel: 1024 x 768 gives 3,145,728. The factors are widened first, so the product is
// not formed in int.
std::size_t pictureBytes(const ClientAreaPicture& p) { return std::size_t(p.width()) * std::size_t(p.height()) * 4; }

void takePicture()
{
    // Room is asked for before the picture is made, so that a new one does not add to a full
    // queue. The picture's time is run time, not the clock's.
    recording->encoder->waitForRoom(pictureBytes(recording->picture));
    recording->encoder->post(recording->picture.take(), recording->elapsedMs);
    ++recording->frames;
    recording->periodsSincePicture = 0;
}

std::string frameTitleWhileRecording(const std::string& title) { return title + " \u2013 " + tr("Recording"); }

// The recording ended: the frame's title and the menu say so.
void showEnded(const std::string& frameTitle)
{
    showRecordItem();
    if (CPFrame* f = run().pF) f->setTitle(frameTitle);
}

// Completes the recording's file, not yet in place; the recording is over.
Result<std::unique_ptr<file_writer::StreamingFile>> finishFile(std::unique_ptr<Recording> r)
{
    // What the windows show now ends the animation.
    if (r->periodsSincePicture > 0) {
        r->encoder->waitForRoom(pictureBytes(r->picture));
        r->encoder->post(r->picture.take(), r->elapsedMs);
        ++r->frames;
    }
    // The end time gives the last picture its duration: a run recorded for 5000 ms makes an
    // animation of 7000 ms.
    const Status finished = r->encoder->finish(r->elapsedMs + lastPictureMs);
    // Read now, while the encoder and the file are both still in the Recording.
    stats = {r->frames, r->elapsedMs, std::size_t(r->file->size()), r->encoder->cpuSeconds(),
             r->encoder->mostQueued()};
    // The encoder goes before the file is handed out, so nothing writes to it afterwards. On
    // failure the file is dropped uncommitted together with r.
    r->encoder.reset();
    if (!finished) return Failure{finished.error()};
    return std::move(r->file);
}

// A failure to complete the file and a failure to put it in place come back alike, as one Status.
Status finishAndKeep(std::unique_ptr<Recording> r)
{
    Result<std::unique_ptr<file_writer::StreamingFile>> file = finishFile(std::move(r));
    if (!file) return file.status();
    return (*file)->commit();
}

void warnNotSaved(const std::string& why)
{
    CPFileDialog::showWarning(run().pG, tr("Record"), tr("The recording was not saved.") + std::string("\n\n") + why);
}

// The process ends (a signal, the display lost): the file in place, said on standard
// error, with no window touched.
void endBeforeTheProcess()
{
    if (!recording) return;
    // Copied first, because finishAndKeep destroys the Recording that holds it.
    const std::string path = recording->path;
    const Status kept = finishAndKeep(std::move(recording));
    std::cerr << programName << ": "
              << (kept ? trArgs("the recording was saved as %1", {path})
                       : tr("the recording was not saved") + std::string(": ") + kept.error())
              << "\n";
}

void endOnSignal(int signal)
{
    endBeforeTheProcess();
    termination::endBySignal(signal);
}

// A process that ends through exit() with a recording running lost its display: the
// toolkit ends it so.
void endAtExit() { endBeforeTheProcess(); }

// The size check and the target first, so that a refusal changes nothing.
Status open(Recording& r, const std::string& path, AnimationFormat format)
{
    const int screenWidth = CPWindow::screenWidth(), screenHeight = CPWindow::screenHeight();
    // Both limits are needed. 2160 x 3840 passes, with 8,294,400 pixels and a longer side of 3840;
    // 5000 x 1000 has fewer pixels but is refused for its width.
    if (long(screenWidth) * screenHeight > long(largestRecordingWidth) * largestRecordingHeight ||
        std::max(screenWidth, screenHeight) > largestRecordingWidth)
        return Failure{trArgs("recordings are made on screens of up to %1 x %2 pixels, and this one has %3 x %4 "
                              "(--screen sets a smaller one)",
                              {std::to_string(largestRecordingWidth), std::to_string(largestRecordingHeight),
                               std::to_string(screenWidth), std::to_string(screenHeight)})};
    if (Status opened = r.file->open(path); !opened) return opened;
    EncoderResult encoder = makeAnimationEncoder(format, r.picture.width(), r.picture.height(), r.output);
    if (!encoder) return encoder.status();
    r.encoder = std::make_unique<EncoderThread>(std::move(*encoder));
    return {};
}

}  // namespace

// These members are defined here because the header only declares StreamingFile, and unique_ptr
// needs the complete type to delete it.
FinishedRecording::FinishedRecording(std::unique_ptr<file_writer::StreamingFile> file) : file_(std::move(file)) {}
FinishedRecording::FinishedRecording(FinishedRecording&&) noexcept = default;
FinishedRecording::~FinishedRecording() = default;

Status FinishedRecording::commit() { return file_->commit(); }

void offerRecording(bool offered)
{
    // Where no encoder is available the item stays gray, whatever the caller offers.
    const CPMenuItemState itemState = offered && animationEncodingAvailable() ? CPItemEnabled : CPItemGrayed;
    if (CPMenu* m = run().menuP) m->setMenuItemState(idRecord, itemState);
}

int periodsPerPicture(int speed)
{
    // A speed of zero or below counts as 1.
    const int periodMs = periodMsAt(std::max(speed, 1));
    // Rounds up, so that pictures are never closer than 40 ms: periods of 10 ms give 49 / 10 = 4,
    // and periods of 15 ms give 54 / 15 = 3, a picture every 45 ms.
    return (shortestPictureMs + periodMs - 1) / periodMs;
}

Status startRecording(const std::string& path)
{
    // A running recording is ended and saved before the new path is looked at, so it is over even
    // if the new one is then refused.
    if (recording) endRecording(RecordingEnd::stopped);
    const std::optional<AnimationFormat> format = animationFormatOf(path);
    if (!format) return Failure{trArgs("the file name must end in .gif or .mp4: %1", {path})};
    auto r = std::make_unique<Recording>();
    r->path = path;
    if (Status opened = open(*r, path, *format); !opened) return opened;
    // The static registers the handler once per process, however many recordings follow.
    // Registered after `recording` was initialized, it runs before that pointer's destructor,
    // while the Recording still exists.
    static const bool atExit = std::atexit(endAtExit) == 0;
    (void)atExit;
#ifdef __GLIBC__
    // The pictures (25 MB each on a 4K screen) go back to the system when freed: with its
    // threshold adjusting itself the allocator would keep them, some 30 MB more.
    static const int fixedThreshold = mallopt(M_MMAP_THRESHOLD, 4 << 20);
    (void)fixedThreshold;
#endif
    termination::catchSignals(endOnSignal);
    // Read before the title is changed below, so that the end can restore it.
    r->frameTitle = run().pF ? run().pF->title() : std::string();
    // takePicture works on the global, so the move has to come first. Until here a failure has
    // left `recording` null.
    recording = std::move(r);
    takePicture();
    showRecordItem();
    if (CPFrame* f = run().pF) f->setTitle(frameTitleWhileRecording(recording->frameTitle));
    return {};
}

void recordPeriod()
{
    if (!recording) return;
    if (recording->encoder->failed()) {
        // Nothing more can be recorded: the user learns of it now, not at the end.
        const std::string why = recording->encoder->error();
        // The title and the error are copied out because the reset destroys both sources; it also
        // drops the file uncommitted.
        const std::string title = recording->frameTitle;
        recording.reset();
        termination::catchSignals(nullptr);
        showEnded(title);
        warnNotSaved(why);
        return;
    }
    const Run& r = run();
    // Time advances by the period's nominal length, so a slow computer records the same animation
    // as a fast one.
    recording->elapsedMs += r.periodMs();
    ++recording->periodsSincePicture;
    // The run's last picture is taken when the recording ends.
    if (r.state != closed && recording->periodsSincePicture >= periodsPerPicture(r.speed)) takePicture();
}

bool recordingRuns() { return recording != nullptr; }

bool recordingWantsPicture()
{
    const Run& r = run();
    // Asked before recordPeriod has counted the period, hence the + 1: with four periods to a
    // picture and three counted, 3 + 1 reaches 4 and the coming call takes it. A closed run wants
    // one for finishFile.
    return recording && (r.state == closed || recording->periodsSincePicture + 1 >= periodsPerPicture(r.speed));
}

void recordRunEnd()
{
    // An export hands the recording to its files instead.
    if (run().state == closed && !programOptions.exportDir) endRecording(RecordingEnd::runEnd);
}

void recordingSettingsChanged()
{
    // Once run time has been recorded, the recording is left as it is.
    if (!recording || recording->elapsedMs > 0) return;
    const std::string path = recording->path;
    const std::string title = recording->frameTitle;
    recording.reset();  // its temporary file goes
    auto r = std::make_unique<Recording>();
    r->path = path;
    // Carried over, not read from the frame, whose title has "Recording" added by now.
    r->frameTitle = title;
    // The format can be dereferenced unchecked: startRecording accepted this same path. On success
    // the signal handler is still set from then.
    if (Status opened = open(*r, path, *animationFormatOf(path)); !opened) {
        termination::catchSignals(nullptr);
        showEnded(title);
        CPFileDialog::showWarning(run().pG, tr("Record"),
                                  tr("The recording could not start.") + std::string("\n\n") + opened.error());
        return;
    }
    recording = std::move(r);
    takePicture();
}

Result<FinishedRecording> finishRecording()
{
    if (!recording) return Failure{tr("there is no recording")};
    // The handler is withdrawn before `recording` is given away, as from then on it would find
    // nothing to save.
    termination::catchSignals(nullptr);
    const std::string title = recording->frameTitle;
    Result<std::unique_ptr<file_writer::StreamingFile>> file = finishFile(std::move(recording));
    showEnded(title);
    if (!file) return Failure{file.error()};
    return FinishedRecording(std::move(*file));
}

void endRecording(RecordingEnd why)
{
    if (!recording) return;
    termination::catchSignals(nullptr);
    const std::string path = recording->path;
    const std::string title = recording->frameTitle;
    const Status saved = finishAndKeep(std::move(recording));
    showEnded(title);
    // The windows kept their sizes for the pictures; the program ending needs no others.
    if (why != RecordingEnd::exit) recordingEnded();
    if (!saved) return warnNotSaved(saved.error());
    std::string said;
    switch (why) {
    // The user asked for this end, so success goes unannounced; a failure has already been
    // reported above.
    case RecordingEnd::stopped: return;
    case RecordingEnd::reset: said = trArgs("Reset has ended the recording. It was saved as %1.", {path}); break;
    case RecordingEnd::runEnd:
        said = trArgs("The run has reached its end, and so has the recording. It was saved as %1.", {path});
        break;
    case RecordingEnd::exit:
        said = trArgs("The recording has ended with the program. It was saved as %1.", {path});
        break;
    }
    CPFileDialog::showWarning(run().pG, tr("Record"), said);
}

const RecordingStats& lastRecordingStats() { return stats; }

// One menu item serves for both starting and stopping. Starting needs a chosen simulation, whose
// recordingName goes into the request.
void record()
{
    if (recording) {
        endRecording(RecordingEnd::stopped);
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
    // Both forms share name and extension and differ in the function that makes the text, which is
    // passed, not called, here.
    const Result<CPFileOffer> offered =
        CP_offerFileForms(run().pG, tr("Save data"), "data.csv",
                          {{trArgs("%1 file", {"CSV"}), "csv", "text/csv", runDataCsv},
                           {tr("CSV for spreadsheets with decimal comma"), "csv", "text/csv", runDataSpreadsheet}});
    if (!offered)
        CPFileDialog::showWarning(run().pG, tr("Save data"),
                                  tr("The data were not saved.") + std::string("\n\n") + offered.error());
}
