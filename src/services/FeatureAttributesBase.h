#pragma once

#include "services/Service.h"

#include <QString>

/// The GIS attributes of project points. Exists only while the open project has a GIS feature library.
class FeatureAttributesBase : public Service<FeatureAttributesBase> {
public:
    virtual ~FeatureAttributesBase() = default;

    /// Forgets attributes that were entered but not saved.
    virtual void ResetPending() = 0;
    /// Runs the attribute dialog, with the feature named like `code` preselected. What the user enters stays
    /// pending, and is shown again by the next call, until it is saved or reset.
    virtual void editPointAttributes(const QString& pointName, const QString& code, bool pointExists) = 0;
    virtual void savePointAttributes(const QString& pointName) = 0;
    /// What was entered for `oldName` and is still pending is now for `newName`: the point is to be stored
    /// under that name. Attributes pending for any other name are left alone.
    virtual void renamePendingPointAttributes(const QString& oldName, const QString& newName) = 0;
    virtual void renamePointAttributes(const QString& oldName, const QString& newName) = 0;
    virtual void deletePointAttributes(const QString& pointName) = 0;
};
