// The classes every registry starts with: TComponent and TControl.
#pragma once

namespace forms {

class Registry;
void registerBaseClasses(Registry& registry);

}  // namespace forms
