#pragma once

#include <QMdiSubWindow>

// The sub-window that frames a child window's client area in the frame's MDI area:
// caption, system menu and minimise button; no maximise, no resizing.
class QtChildWindow : public QMdiSubWindow {
public:
    QtChildWindow();

    static Qt::WindowFlags windowFlags();

    void setCloseEnabled(bool enable);
    bool closeEnabled() const { return closeEnabled_; }
    // Makes the client area exactly `client` and fixes the outer size around it.
    void fixClientSize(QSize client);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* systemMenuAction(const char* text) const;
    void updateSystemMenu();

    bool closeEnabled_ = true;
};
