#pragma once

#include "platform/landxml/NamedElement.h"
#include "platform/landxml/PointType.h"

/// A piece of land, without its boundary: the class that derives from this one holds that.
struct Parcel : NamedElement {
    QString oID;
    double area = kUndefined;
    double dirClosure = kUndefined;
    double distClosure = kUndefined;
    QString owner;
    QString parcelType;
    double setbackFront = kUndefined;
    double setbackRear = kUndefined;
    double setbackSide = kUndefined;
    QString taxId;
    QString parcelClass;
    PointType center; ///< Where the label stands.

    void OnStartElement(const XmlAttributes& attributes);
    /// Opens the element and writes the centre. The boundary follows, then `writeEnd`.
    void writeStart(XmlWriter& out) const;
};
