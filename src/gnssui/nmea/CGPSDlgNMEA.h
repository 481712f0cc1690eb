#pragma once

#include "gnss/nmea/NmeaOutput.h"
#include "gnss/profiles/G2ModelRow.h"
#include "ui/dialogs/CZVDialog.h"

class COptionTree;
class G2;

/// The NMEA sentences that the connected receiver sends out of one of its ports for another device: version,
/// port, baud rate and a rate for each sentence. It reads what the receiver sends when it opens and sends
/// the choice back on OK. What it offers follows the model's row.
class CGPSDlgNMEA : public CZVDialog {
    Q_OBJECT

public:
    explicit CGPSDlgNMEA(G2& manager);
    CGPSDlgNMEA(G2& manager, const G2ModelRow& model);

    /// Sent, refused by the receiver, or not sent because the user thought better of it.
    enum class Applied { Sent, Failed, NotSent };
    Applied ApplyOutput();

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void FillTree();

    G2& m_manager;
    const G2ModelRow m_model;
    NmeaOutput m_output;
    COptionTree* m_tree;
};
