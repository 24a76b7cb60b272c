#pragma once

#include "platform/outcome.h"

#include <string>

// What an outcome says: its message, "" when it is done, so that expectations compare and
// print it.
inline std::string messageOf(const Status& status) { return status ? std::string() : status.error(); }
template <class T>
std::string messageOf(const Result<T>& result)
{
    return result ? std::string() : result.error();
}
