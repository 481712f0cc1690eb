#pragma once

/// The traverse report of Survey Tools: the journal is replayed to rebuild the running traverse, whose
/// closure the surveyor then defines, measures and adjusts.
namespace TraverseReport {
/// Shows the definition; false when no project is open.
bool Run();
} // namespace TraverseReport
