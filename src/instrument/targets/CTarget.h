#pragma once

#include "instrument/models/TsModelTable.h"
#include "platform/base/IconId.h"
#include "platform/base/Status.h"

#include <QString>

class ModelRow;

// The numbers of these two are stored in the settings file.
enum class TargetType { Prism = 0, Reflectorless = 1, Tape = 2 };

enum class TargetIcon {
    Prism360 = 0,
    Circular = 1,
    Reflectorless = 2,
    Mini = 3,
    UserDefined = 4, ///< also marks a generic target as usable with every instrument
    Mini360 = 5,
    ReflectiveTape = 6,
    HdsTape = 7,
    Mpr122 = 8,
    MiniZero = 9,
};

/// What a shot is taken to: a prism, a reflective tape, or no reflector at all.
struct CTarget {
    static constexpr int kNoEdmMode = -1;
    static constexpr int kUserPrism = 9; ///< the `Define` of a target that the user created
    static constexpr int kNoPrism = 13;  ///< the `Define` for which nothing is selected on the instrument
    /// A constant on the scale where a round prism is 0, less this, is the absolute constant.
    static constexpr double kRoundPrismOffsetMm = 34.4;

    TargetFamily Manufacturer = TargetFamily::Generic;
    QString Name;
    TargetType Type = TargetType::Prism;
    TargetIcon Icon = TargetIcon::UserDefined;
    int Define = kUserPrism;  ///< the instrument's own number for this kind of prism
    double PrismConstant = 0; ///< millimetres, in the family's convention
    double Height = 0;        ///< metres
    int EdmMode = kNoEdmMode; ///< index into the connected model's EDM modes

    /// Takes the name without blanks around it, or says why not. `maxLength` 0 allows any length; `taken` are
    /// the names it must differ from.
    Status SetName(const QString& name, int maxLength = 0, const QStringList& taken = {});

    [[nodiscard]] double GetAbsolutePrismConstant() const { return PrismConstant - kRoundPrismOffsetMm; }
    void SetAbsolutePrismConstant(double millimetres) { PrismConstant = millimetres + kRoundPrismOffsetMm; }

    /// "Prism", "RL" or "Tape".
    [[nodiscard]] QString GetTypeName() const;
    [[nodiscard]] QString GetIconName() const;
    /// The type as the instrument wants it with a user prism: 0 reflectorless, 1 prism, 2 tape.
    [[nodiscard]] int GetReflectorCode() const;

    /// A built-in target that must not be deleted or renamed.
    [[nodiscard]] bool IsProtected() const;
    /// One of the three prisms that the 1100 series lets the user define.
    [[nodiscard]] bool isNumberedUserPrism() const;
    /// Whether the target is offered while an instrument of that family is connected.
    [[nodiscard]] bool suits(TargetFamily family) const;

    /// The model's first EDM mode for this type of target, or the first one it does not offer.
    [[nodiscard]] int PickDefaultEdmMode(const ModelRow& model) const;
    /// Replaces an EDM mode that the model lacks, or that does not agree with the type, by the default one.
    void EnsureEdmMode(const ModelRow& model);

    bool operator==(const CTarget&) const = default;
};

[[nodiscard]] IconId GetTargetIconId(TargetIcon icon);
