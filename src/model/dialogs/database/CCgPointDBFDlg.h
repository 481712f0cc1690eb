#pragma once

#include "ui/dialogs/CZVDialog.h"

#include <array>
#include <memory>

class ButtonRow;
class CBtn;
class CGridCtrl;
class PointGridSource;

/// The project's points as a table. To browse, it runs the point functions on the selected rows: edit,
/// delete, key in, find, show on the map, transform, localise, summary and average. To pick, it offers
/// only the table and Select, and gives the chosen point's name.
class CCgPointDBFDlg : public CZVDialog {
    Q_OBJECT

public:
    enum class Mode { Browse, Pick };

    explicit CCgPointDBFDlg(Mode mode = Mode::Browse, bool averagedOnly = false);
    ~CCgPointDBFDlg() override;

    /// Runs the table as a chooser; the chosen point's name, or none when cancelled.
    [[nodiscard]] static std::optional<QString> PickPoint(bool averagedOnly = false);

    [[nodiscard]] const QString& chosenPoint() const { return m_chosen; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    /// Which buttons share the row: one group at a time, and More shows the next.
    enum Group { Edit, Manage, Averaging, kGroups };

    void fillGrid();
    void ShowGroup(int group);
    void UpdateButtonStates();
    [[nodiscard]] QStringList selection() const;

    void OnEdit();
    void OnDelete();
    void OnKeyIn();
    void OnFind();
    void OnTransform();
    void OnLocalise();
    void OnSummary();
    void OnMap();
    void OnAverage();
    /// Takes the highlighted points off the map, ready to close.
    void clearMarks();

    Mode m_mode;
    bool m_averagedOnly;
    CGridCtrl* m_grid;
    std::unique_ptr<PointGridSource> m_source;
    ButtonRow* m_buttons = nullptr;
    CBtn* m_more = nullptr;
    std::array<std::vector<CBtn*>, kGroups> m_groups;
    CBtn* m_edit = nullptr;
    CBtn* m_delete = nullptr;
    CBtn* m_transform = nullptr;
    CBtn* m_localise = nullptr;
    CBtn* m_summary = nullptr;
    CBtn* m_average = nullptr;
    int m_group = Edit;
    QString m_chosen;
};
