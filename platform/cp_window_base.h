#pragma once

#include <string>

// What the frame and the child windows have in common.
class CPWindowBase {
public:
    virtual ~CPWindowBase() = default;
    CPWindowBase(const CPWindowBase&) = delete;
    CPWindowBase& operator=(const CPWindowBase&) = delete;

    // false disables the Close command of the system menu: the user cannot close it.
    virtual void enableClose(bool enable) = 0;
    virtual bool isCloseEnabled() const = 0;
    // Brings the window to the front and makes it the active one.
    virtual void activate() = 0;
    virtual std::string title() const = 0;

protected:
    CPWindowBase() = default;
};
