#pragma once

#include <QIcon>

class CBtn;
class CGroupCodeEngine;
struct CGroupCodeItem;

// What the strip's and the panel's code buttons show.

/// One of ten colours, by the item's position, so that neighbouring codes differ.
[[nodiscard]] QIcon itemIcon(int index);
/// Shows the item (or empties the button without one): its code over its figure, checked when current.
void showItem(CBtn& button, const CGroupCodeEngine& engine, int index);
