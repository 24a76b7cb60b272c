#pragma once

#include <functional>
#include <memory>
#include <string>

class CPWindowBase;

// A modal dialog built from a dialog resource. Dialog units convert to pixels from the
// dialog's font: a quarter of its average character width, an eighth of its height.
class CPModalDialog {
public:
    explicit CPModalDialog(const char* resourceName);
    virtual ~CPModalDialog();
    CPModalDialog(const CPModalDialog&) = delete;
    CPModalDialog& operator=(const CPModalDialog&) = delete;

    // Shows the dialog over parent and returns the id of the button that closed it
    // (2, as Cancel, when it was closed from its title bar or with Escape).
    int showModal(CPWindowBase* parent);

    // Before showModal: lays the dialog out in the dialog units of its face at `pixels`
    // per em in place of the resource's points, so that it grows with a window's texts.
    void setFontPixels(int pixels);
    // Before showModal: centres the dialog on the point (x, y) of the parent's client area
    // in place of the resource's position.
    void centreAt(int x, int y);

    std::string title() const;
    void setTitle(const std::string& title);
    std::string controlText(int id) const;
    void setControlText(int id, const std::string& text);

    // Tests: called once each time a dialog has been shown, in place of the user.
    static void setShowHookForTests(std::function<void(CPModalDialog&)> hook);
    // Presses a push button as the user would.
    void pressButton(int id);
    const std::string& resourceName() const;

    // The widgets of dialogs no longer shown are kept for the next dialog of the same
    // resource; they go when the toolkit ends (platform use only).
    static void dropUnusedDialogs();

protected:
    // A button other than the default behaviour may ask to keep the dialog open.
    virtual bool acceptButton(int id);

private:
    void listen();
    friend struct CPToolkitAccess;  // the backend's own objects behind it
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
