#pragma once

#include "ui/controls/CZVToolbar.h"

class CBtn;
class CStaticEx;

/// The strip of a parcel tapped on the map: its description and owner, its outline, and storing its corners
/// as points. The parcel is held by group and name and looked up again for every action.
class CParcelTool : public CZVToolbar {
    Q_OBJECT

public:
    CParcelTool();

    /// Shows the parcel `name` of the group `group` in the document of `file` (see MapObject::file); the
    /// main frame has opened the strip.
    void Begin(const QString& group, const QString& name, const QString& file = {});

    void OnCancel() override;

private:
    void DrawParcel();
    /// Stakes along the parcel's boundary.
    void OnStake();
    void OnStore();
    void OnList();
    void leave();

    QString m_group;
    QString m_name;
    QString m_file;
    CStaticEx* m_text;
    CBtn* m_stake;
    CBtn* m_store;
    CBtn* m_list;
    CBtn* m_close;
};
