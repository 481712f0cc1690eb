#pragma once

class CEditEx;

/// Offers the tools that can fill `field` (keypad, calculator, inverse, point choosers) and runs the chosen
/// one. A tool on the map answers later: until then the field's dialog steps aside.
void showFieldTools(CEditEx& field);
