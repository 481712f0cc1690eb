#pragma once

#include "services/FigInfo.h"
#include "services/Service.h"

#include <optional>

/// The open project's code groups, as the store dialog and the map use them. The codes themselves and their
/// styles are the automap rows (model/automap).
class FeatureCodesBase : public Service<FeatureCodesBase> {
public:
    virtual ~FeatureCodesBase() = default;

    /// The code that the next point gets from the active code group; nothing while group coding is off.
    [[nodiscard]] virtual std::optional<QString> GetCurrentCode() const = 0;
    /// Offers to continue the picked figure with the current item of the active code group.
    virtual void AssignPickedFigure(FigureNodeRef picked) = 0;
};
