#pragma once

class QWidget;

/// Opens the on-screen keypad on a field, an editable drop-down list, a multi-line text or the current cell
/// of a list, and enters the result there. Returns false, having done nothing, for any other control or one
/// that is read-only.
bool ShowKeypad(QWidget& control);
