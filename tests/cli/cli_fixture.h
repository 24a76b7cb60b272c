#pragma once

#include "app/export_run.h"
#include "app/options.h"
#include "app/run_loop.h"
#include "platform/cp_application.h"
#include "program_fixture.h"
#include "scripted_user.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace cli {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with its contents; the
// process id keeps test runs of several build trees apart.
class TempDir {
public:
    TempDir()
    {
        static int made = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("cli-") + info->test_suite_name() + "-" + info->name() + "-" +
                           std::to_string(::getpid()) + "-" + std::to_string(++made);
        for (char& ch : name)
            if (ch == '/') ch = '_';
        path_ = fs::temp_directory_path() / name;
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

inline std::string readBytes(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline std::vector<std::vector<std::string>> readCsv(const fs::path& p)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(readBytes(p));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream l(line);
        while (std::getline(l, field, ',')) fields.push_back(field);
        if (!line.empty() && line.back() == ',') fields.push_back("");
        rows.push_back(fields);
    }
    return rows;
}

inline std::string trimmed(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Where the pixels of a saved picture differ from the canvas: "" when they are equal.
inline std::string differences(const fs::path& png, const PixelBuffer& canvas)
{
    const QImage image = QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return "cannot read " + png.string();
    if (image.width() != canvas.width() || image.height() != canvas.height())
        return "size " + std::to_string(image.width()) + "x" + std::to_string(image.height()) + ", canvas " +
               std::to_string(canvas.width()) + "x" + std::to_string(canvas.height());
    int wrong = 0;
    std::string first;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (image.pixel(x, y) != canvas.pixel(x, y) && wrong++ == 0)
                first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return wrong ? std::to_string(wrong) + " pixels differ;" + first : std::string();
}

// The program with its options, through gmain: fresh globals on a fixed screen; the
// options are cleared again at the end.
class CliTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        CPWindow::setScreenSize(1024, 768);
        resetRun();
        programOptions = {};
    }
    void TearDown() override
    {
        programOptions = {};
        ProgramFixture::TearDown();
    }

public:
    // The export of a simulation into dir with the given options; its exit status.
    static int exportWith(ProgramOptions o, const std::string& dir)
    {
        resetRun();  // as a new process
        o.exportDir = dir;
        if (!o.screen) o.screen = ScreenSize{};
        programOptions = o;
        CPApplication::setWindowless(true);  // as the process entry does for an export
        gmain();
        CPApplication::setWindowless(false);
        programOptions = {};
        return exportExitStatus();
    }

protected:
    struct WindowRun {
        PixelBuffer graphics{1, 1}, results{1, 1}, system{1, 1};
        std::vector<std::int32_t> notices;  // t at each equilibrium notice
    };

    // The same options through the windows: gmain's real loop with periods of zero
    // length; the user chooses Start, waits for the time limit and exits. `observe` runs
    // at every dispatch.
    static WindowRun runThroughWindows(const ProgramOptions& o, std::function<void()> observe = nullptr)
    {
        WindowRun shown;
        resetRun();
        if (o.screen) CPWindow::setScreenSize(o.screen->width, o.screen->height);
        programOptions = o;
        programOptions.exportDir.reset();
        programOptions.screen.reset();
        cpclock::setFastForTests(true);
        CPModalDialog::setShowHookForTests([&shown](CPModalDialog& d) {
            if (d.resourceName() == "EQUILBOX") shown.notices.push_back(run().t);
            d.pressButton(1);
        });
        CPMenu*& menu = run().menuP;
        ScriptedUser user({[&menu] { return run().state == resetted && menu->choose(idStart); },
                           [] { return run().state == closed; },
                           [&shown] {
                               shown.graphics = run().pG->canvas().pixels();
                               shown.results = run().pT->canvas().pixels();
                               shown.system = run().pS->canvas().pixels();
                               return true;
                           },
                           [&menu] { return menu->choose(idExit); }},
                          [] {
                              if (run().pF) run().pF->closeByUser();
                          });
        if (observe) user.observe(observe);
        gmain();
        programOptions = {};
        cpclock::setFastForTests(false);
        CPModalDialog::setShowHookForTests(nullptr);
        return shown;
    }
};

}  // namespace cli
