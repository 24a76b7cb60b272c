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
    // Makes the client area exactly `client` and fixes the outer size around it; a
    // minimised window takes it when it is shown again.
    void fixClientSize(QSize client);
    // Moves the window; a minimised one moves its caption there and is shown again there.
    void place(QPoint position);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QAction* systemMenuAction(const char* text) const;
    void updateSystemMenu();

    bool closeEnabled_ = true;
    // Where the window stood before it was minimised: its caption stays there, over no
    // other window, rather than among the others at the foot of the area.
    QPoint shownAt_;
    bool minimisedPlace_ = false;  // minimised, or being shown again
    QSize pendingClient_;          // a size given while minimised
};
