#pragma once

#include <vector>

#include "host/core/ref.h"

namespace host {

class LayoutRect;

namespace LayoutRebuilder {
// Asks for the rectangle's layout to be redone in this frame's layout pass. The request goes
// to the topmost layout group above it (a change inside a group can change the group); one
// rebuild per root and pass, however often it is asked for. Cheap: a walk up the parents.
void MarkForRebuild(LayoutRect& rect);
// Runs the four layout steps on the rectangle's subtree now (tests, tools, the pass itself).
void RebuildNow(LayoutRect& root);
}  // namespace LayoutRebuilder

// The rectangles waiting for the layout pass, for one engine (UiSystem owns it).
class LayoutQueue {
  public:
    void Add(LayoutRect& root);
    // One pass: every queued root, shallowest first. Requests made during the pass for roots
    // not yet rebuilt in it are served in it; the others are dropped, as the pass already
    // covered them.
    void Run();
    bool Empty() const { return queue_.empty(); }

  private:
    struct Entry {
        int depth;
        size_t order;
        Ref<LayoutRect> rect;
    };
    std::vector<Ref<LayoutRect>> queue_;
    std::vector<Entry> running_;
    std::vector<Ref<LayoutRect>> done_;
};

}  // namespace host
