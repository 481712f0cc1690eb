#pragma once

#include "instrument/ts/TsPart.h"

/// One search for the prism, by the method that the profile names.
class TsSearch : public TsPart {
public:
    TsSearch(TsParts& parts, CProgressWnd* progress, bool reverse)
        : TsPart(parts), m_progress(progress), m_reverse(reverse)
    {
    }

    bool run(SearchStart start);

    /// The code of a search that failed for want of the radio's port.
    static constexpr int kNoRadioPort = -1;

private:
    struct Plan {
        QByteArray setUp;
        QByteArray search; ///< its reply tells the result; empty when the search cannot be started
        bool polled = false;
    };

    TsOutcome search(SearchStart start);
    /// The search itself, after any attempt to lock on to a prism in view.
    TsOutcome searchAnew();
    bool tryTracking();
    TsOutcome carryOut(const Plan& plan);
    void stop();
    bool StopSearch();
    void offerSettings();

    /// None when the profile's mode does not suit the model.
    std::optional<Plan> plan();
    std::optional<Plan> etxPlan();
    Plan radioPlan();
    void startRadioSearch();
    [[nodiscard]] std::optional<Plan> stPlan() const;
    [[nodiscard]] std::optional<Plan> geoComPlan() const;

    CProgressWnd* m_progress;
    bool m_reverse;
};
