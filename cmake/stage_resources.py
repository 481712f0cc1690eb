"""Mirror resources/ beside the programs and add the bootstrap icons that the sources name."""
import re
import shutil
import sys
from pathlib import Path

root, bootstrap, staged = map(Path, sys.argv[1:])
resources = root / "resources"
wanted = {staged / file.relative_to(resources): file for file in resources.rglob("*") if file.is_file()}

for header in (root / "src").rglob("icons.h"):
    for stem in re.findall(r'IconId\s+\w+\s*\{\s*"([^"]+)"', header.read_text()):
        source = wanted.setdefault(staged / "icons" / f"{stem}.svg", bootstrap / f"{stem}.svg")
        if not source.exists():
            sys.exit(f"{header.relative_to(root)}: error: there is no icon {stem}.svg")

for target, source in wanted.items():
    if not target.exists() or target.stat().st_mtime != source.stat().st_mtime:
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(source, target)
for file in staged.rglob("*"):
    if file.is_file() and file not in wanted:
        file.unlink()
