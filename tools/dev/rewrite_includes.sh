#!/usr/bin/env bash
# Rewrites includes and calls after platform/core was split into core, physics and data.
# Idempotent, so it can be re-run after a merge brings in code written against the old tree.
#   tools/dev/rewrite_includes.sh [path...]   (default: the folders outside platform/)
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"
if [ $# -eq 0 ]; then
  set -- game library prototypes app foundation bench tests/common tests/game tests/library \
    tests/prototypes tests/app tests/foundation tests/e2e tests/e2e_window tests/fuzz
fi

# Old header -> new header.
moves=(
  platform/core/Physics.h platform/physics/Physics.h
  platform/core/Raycast.h platform/physics/Raycast.h
  platform/core/CharacterController.h platform/physics/CharacterController.h
  platform/core/ConstantForce.h platform/physics/ConstantForce.h
  platform/core/Assets.h platform/data/Assets.h
  platform/core/SceneFile.h platform/data/SceneFile.h
  platform/core/StoredPreferences.h platform/data/StoredPreferences.h
  platform/core/DataFolder.h platform/data/DataFolder.h
  platform/core/ValueIO.h platform/data/ValueIO.h
  tests/platform/core_data/DataTypes.h tests/platform/data/DataTypes.h
)

mapfile -t files < <(find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
[ ${#files[@]} -eq 0 ] && exit 0

expr=()
for ((i = 0; i < ${#moves[@]}; i += 2)); do
  expr+=(-e "s#\"${moves[i]}\"#\"${moves[i + 1]}\"#g")
done
sed -i "${expr[@]}" "${files[@]}"

# Calls that moved to an engine part.
perl -pi -e 's/(?<!scheduler\(\))(\.|->)IsRoutineRunning\(/$1scheduler().IsRoutineRunning(/g;
             s/(?<!physics\(\))(\.|->)SetGravity\(/$1physics().SetGravity(/g' "${files[@]}"

# Engine.h no longer brings in the colliders and bodies: engine code that names them includes
# the physics header itself.
physics='#include "platform/physics/Physics.h"'
for f in "${files[@]}"; do
  case "$f" in platform/core/* | platform/physics/*) continue ;; esac
  grep -qE '\b(Collider|BoxCollider|SphereCollider|Body|PhysicsWorld)\b|physics\(\)\.' "$f" || continue
  grep -qE '#include "platform/' "$f" || continue
  grep -qE '#include "platform/physics/(Physics|CharacterController)\.h"' "$f" && continue
  # After the last platform include of the first block, keeping the block sorted enough.
  perl -0pi -e 's/((?:#include "platform\/[^"\n]*"\n)+)/$1'"${physics//\//\\/}"'\n/' "$f"
done
