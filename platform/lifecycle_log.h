#pragma once

#include <string>
#include <utility>
#include <vector>

// The frames, child windows and menus that exist, by name ("frame", "window Graphics",
// "menu SETUP_MENU"), and, while a test records, the order in which they are destroyed.
namespace lifecycle {

void created(const void* object, std::string name);
void destroyed(const void* object);

// Names of the objects that exist now, in the order of their creation.
std::vector<std::string> liveForTests();

// Tests: records the destructions from its construction to its end.
class RecorderForTests {
public:
    RecorderForTests();
    ~RecorderForTests();
    RecorderForTests(const RecorderForTests&) = delete;
    RecorderForTests& operator=(const RecorderForTests&) = delete;

    // Names of the objects destroyed meanwhile, in order.
    const std::vector<std::string>& destructions() const { return destructions_; }
    void note(std::string name) { destructions_.push_back(std::move(name)); }

private:
    std::vector<std::string> destructions_;
};

}  // namespace lifecycle
