#pragma once

class CPWindowBase;

namespace cpweb {

// The handle by which the page knows a child window; -1 for the frame, -2 for none.
int windowHandle(const CPWindowBase* window);

}  // namespace cpweb
