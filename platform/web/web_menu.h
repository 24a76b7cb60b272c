#pragma once

class CPMenuBase;

namespace cpweb {

// The handle by which the page knows a menu.
int menuHandle(const CPMenuBase& menu);

}  // namespace cpweb
