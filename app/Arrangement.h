// What the form files leave to the window that holds the controls: the tab chain from the
// controls' TabOrder, and the docking of controls with an Align to their parent's edges.
#pragma once

class QWidget;

namespace app {

// Chains the tab order of every group of sibling controls under root by ascending TabOrder.
void ApplyTabOrder(QWidget* root);

// Docks every control under root that has an Align other than alNone, now and whenever its
// parent changes size: alTop and alBottom take the full width, alLeft and alRight the height
// that is left, alClient the rest, each in the order they were created.
void ApplyAlign(QWidget* root);

}  // namespace app
