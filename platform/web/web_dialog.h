#pragma once

class CPModalDialog;

namespace cpweb {

// The handle by which the page knows a dialog.
int dialogHandle(const CPModalDialog& dialog);

}  // namespace cpweb
