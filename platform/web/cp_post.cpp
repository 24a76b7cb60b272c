/*
 * Keeps callbacks in one multimap keyed by due time in nowMs() milliseconds, so the next one due
 * is at begin(), and runs them when runDuePosts is called.
 */
#include "platform/cp_post.h"

#include "platform/web/web_events.h"
#include "platform/web/web_posts.h"

#include <map>

namespace {

std::multimap<double, std::function<void()>>& posts()
{
    static std::multimap<double, std::function<void()>> p;
    return p;
}

}  // namespace

namespace cppost {

void runLater(int milliseconds, std::function<void()> fn) { posts().emplace(cpweb::nowMs() + milliseconds, std::move(fn)); }

}  // namespace cppost

namespace cpweb {

bool runDuePosts()
{
    bool any = false;
    while (!posts().empty() && posts().begin()->first <= nowMs()) {
        // Taken out before it runs, since fn may itself call runLater and change the map.
        auto fn = std::move(posts().begin()->second);
        posts().erase(posts().begin());
        fn();
        any = true;
    }
    return any;
}

double nextPostDue() { return posts().empty() ? -1.0 : posts().begin()->first; }

}  // namespace cpweb
