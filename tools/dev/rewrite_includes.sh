#!/usr/bin/env bash
# Rewrites includes and calls after platform/ was re-cut into base, core, graphics, prefs and the
# window backends, with the engine's subsystems reached as parts (engine.Get<PhysicsWorld>()).
# Idempotent, so it can be re-run after a merge brings in code written against the old tree.
#   tools/dev/rewrite_includes.sh [path...]   (default: every source folder)
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"
if [ $# -eq 0 ]; then
  set -- platform game library prototypes app foundation bench tests
fi
mapfile -t files < <(find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
[ ${#files[@]} -eq 0 ] && exit 0

sed -i -e 's#"platform/core/\(Math\|Random\|NumberText\|Coroutine\)\.h"#"platform/base/\1.h"#g' \
  -e 's#"platform/core/\(Effects\|Material\|Rendering\|MeshAsset\)\.h"#"platform/graphics/\1.h"#g' \
  -e 's#"platform/data/StoredPreferences\.h"#"platform/prefs/StoredPreferences.h"#g' \
  -e 's#"platform/render/Window\.h"#"platform/backends/sdl/Window.h"#g' "${files[@]}"

# The engine's former members for its parts, and the renderer attached as a part.
perl -pi -e 's/(\.|->)scenes\(\)/$1Get<EngineScenes>()/g;
             s/(\.|->)assets\(\)/$1Get<AssetRegistry>()/g;
             s/(\.|->)prefs\(\)/$1Get<PreferencesStore>()/g;
             s/(\.|->)physics\(\)/$1Get<PhysicsWorld>()/g;
             s/(?<!Get<EngineScenes>\(\))(\.|->)(LoadSceneNow|LoadSceneAsync|LoadScene|SetSceneSource|activeSceneIndex|lastSceneLoadFailed|activeSceneName)\(/$1Get<EngineScenes>().$2(/g;
             s/SetRenderBackend\(nullptr\)/Attach<GlRenderer>(nullptr)/g;
             s/SetRenderBackend\(/Attach(/g' "${files[@]}"
