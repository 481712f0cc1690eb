#pragma once

#include "ui/controls/CBtn.h"

/// A button of the observation strip: its caption under its icon, sharing the strip's width with its row.
CBtn* stripButton(QWidget* parent, const Caption& caption, IconId icon, const Caption& tip = {});
