// The edits the saving child makes, shared with the tests so that both know the new content.
#pragma once

namespace reliability {

// Gives every unit the cost "c<index>" and the build time "b<index>".
void applyEdits();

}  // namespace reliability
