#pragma once

#include <functional>
#include <memory>
#include <string>

class CPWindowBase;
class QDialog;
class QWidget;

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

    std::string title() const;
    void setTitle(const std::string& title);
    std::string controlText(int id) const;
    void setControlText(int id, const std::string& text);

    // Tests: called once each time a dialog has been shown, in place of the user.
    static void setShowHookForTests(std::function<void(CPModalDialog&)> hook);
    // Presses a push button as the user would.
    void pressButton(int id);
    const std::string& resourceName() const;

    // Platform use only.
    QDialog* dialog() const;
    // The widgets of dialogs no longer shown are kept for the next dialog of the same
    // resource; they go when the toolkit ends.
    static void dropUnusedDialogs();
    QWidget* control(int id) const;  // null when there is no control with that id

protected:
    // A button other than the default behaviour may ask to keep the dialog open.
    virtual bool acceptButton(int id);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
