#pragma once

#include "exchange/reports/CExportReportBase.h"

class CCoordAverager;

/// The report of the project's averaged points: each mean with its standard deviations, and every
/// observation that went into it, or was left out, with its difference from the mean.
class CPntAverageReport : public CExportReportBase {
protected:
    void BuildReport() override;

private:
    void header();
    void averager(const CCoordAverager& set);
};
