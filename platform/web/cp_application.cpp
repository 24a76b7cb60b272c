#include "platform/cp_application.h"

// The page is the toolkit: it has started before the program runs.
struct CPApplication::Impl {};

CPApplication::CPApplication(int&, char**, std::string) {}
CPApplication::~CPApplication() = default;
