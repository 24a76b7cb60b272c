#pragma once

// The posts of cppost::runLater, kept until they are due.
namespace cpweb {

bool runDuePosts();    // runs those that are due; whether any ran
double nextPostDue();  // cpclock milliseconds of the next, or a negative number

}  // namespace cpweb
