/*
 * Keeps one list of live objects in creation order; an object leaving it has its name passed to
 * the current recorder, if there is one.
 */
#include "platform/lifecycle_log.h"

#include <algorithm>
#include <utility>

namespace lifecycle {

namespace {

struct Live {
    const void* object;
    std::string name;
};

std::vector<Live>& live()
{
    static std::vector<Live> objects;
    return objects;
}

RecorderForTests* recorder = nullptr;

}  // namespace

void created(const void* object, std::string name) { live().push_back({object, std::move(name)}); }

void destroyed(const void* object)
{
    auto& objects = live();
    const auto it = std::find_if(objects.begin(), objects.end(), [object](const Live& l) { return l.object == object; });
    // An object that was never listed is ignored, and nothing is recorded.
    if (it == objects.end()) return;
    if (recorder) recorder->note(it->name);
    objects.erase(it);
}

std::vector<std::string> liveForTests()
{
    std::vector<std::string> names;
    for (const Live& l : live()) names.push_back(l.name);
    return names;
}

RecorderForTests::RecorderForTests() { recorder = this; }

RecorderForTests::~RecorderForTests()
{
    // A newer recorder may have taken over; the end of an older one must not switch it off.
    if (recorder == this) recorder = nullptr;
}

}  // namespace lifecycle
