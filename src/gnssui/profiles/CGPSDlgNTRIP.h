#pragma once

#include "gnss/profiles/CGPSConfig.h"
#include "gnss/profiles/G2ReceiverControl.h"
#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class CGridCtrl;
class CStaticEx;

/// The mount points of the current profile's NTRIP caster, from its source table: the user picks one, its
/// format and whether the rover's position is sent, and the rover connects to it.
class CGPSDlgNTRIP : public CZVDialog {
    Q_OBJECT

public:
    CGPSDlgNTRIP();

    /// Fetches the source table and shows it; true once the rover is connected to the chosen mount point.
    /// A table that cannot be fetched shows nothing (the receiver reported why).
    [[nodiscard]] bool Run();

    /// Whether `mountpoint` may go into a request and a receiver command.
    [[nodiscard]] static bool IsSafeMountpoint(const QString& mountpoint);
    /// The entry of the format list that stands for a stream format bit: itself, or the rover's folded
    /// entry of its family, or 0.
    [[nodiscard]] static int ListedFormat(const std::vector<G2Choice>& formats, int bit);

protected:
    void OnOK() override;

private:
    void FillGrid();
    void ShowDetails(const G2DataNTRIPMountpoint& stream);
    bool ConnectToMountpoint(const QString& mountpoint, int format, bool gga);

    std::vector<G2DataNTRIPMountpoint> m_streams;
    const G2DataNTRIPMountpoint* m_chosen = nullptr;
    bool m_network = false;
    CGridCtrl* m_grid;
    CStaticEx* m_heading;
    CComboEx* m_format;
    CComboEx* m_second;
};
