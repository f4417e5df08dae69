#!/usr/bin/env bash
# Regenerates content/ from tools/ into the working tree and fails when the result differs from
# what git holds, so the committed content cannot drift from its generator. Also runs the tests
# of the tools' monster table (the generator itself refuses a table that does not fit the enum's
# list in game/core/MonsterTypeList.h). Needs git, python3 with its standard library and oggenc
# (vorbis-tools, in scripts/deps.sh), which encodes the sounds.
set -euo pipefail
cd "$(dirname "$0")/.."
export PYTHONDONTWRITEBYTECODE=1  # no __pycache__ left in tools/

if ! out=$(python3 -m unittest discover -s tools -p 'test_*.py' 2>&1); then
  printf '%s\n' "$out" >&2
  echo "check_content: the tests of the content tools failed" >&2
  exit 1
fi
if ! python3 tools/make_content.py >/dev/null; then
  echo "check_content: tools/make_content.py failed" >&2
  exit 1
fi
untracked=$(git ls-files --others --exclude-standard -- content/)
if ! git diff --exit-code --stat -- content/ || [ -n "$untracked" ]; then
  [ -n "$untracked" ] && printf 'new files:\n%s\n' "$untracked"
  echo "check_content: content/ differs from what tools/make_content.py writes; run" \
    "python3 tools/make_content.py and commit content/ with the tools" >&2
  exit 1
fi
echo "check_content: content/ matches tools/make_content.py"
