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
    /// What every measuring path does once its point is stored and has extended the active figure: moves on
    /// to the next code, with its figure and line mode. Does nothing while group coding is off.
    virtual void AdvanceCode() = 0;
    /// Offers to continue the picked figure with the current item of the active code group.
    virtual void AssignPickedFigure(FigureNodeRef picked) = 0;
};
