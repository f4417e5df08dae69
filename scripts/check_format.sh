#!/usr/bin/env bash
# Fails when a C++ source differs from what clang-format 14 makes of it with the repository's
# .clang-format. Run `clang-format -i FILE` on the files it names. Usage: scripts/check_format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "clang-format 14 is missing: sudo apt-get install -y clang-format-14" >&2
  exit 1
fi
if ! "$format" --version | grep -q "version 14\."; then
  echo "$format is not clang-format 14 ($("$format" --version)); the formatting is that version's" >&2
  exit 1
fi
git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc 2>/dev/null || echo 2)" -n 40 "$format" --dry-run --Werror
echo "every C++ source is formatted"
