// What a level's set-up loads, its clean-up frees: for every adventure scene, every hidden-object
// scene and the game backgrounds, loading and freeing (twice, as a replayed level does) leaves
// exactly the live images and sounds there were before. A picture loaded again over one still
// held (scene 3's background once was) shows as an image more after every round.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <set>

#include "frame_fixture.h"
#include "game/backgrounds.h"
#include "game/gamescreen.h"
#include "game/levels.h"
#include "modes/adventure.h"
#include "modes/hiddenobject.h"
#include "platform/platform.h"

namespace {

struct InBuildFolder {
    char cwd[PATH_MAX];
    InBuildFolder() {
        EnsureTestDisplay();
        if (!getcwd(cwd, sizeof cwd)) cwd[0] = 0;
        EXPECT_EQ(chdir(CORALVANE_BUILD_DIR), 0);
        instlevels();
    }
    ~InBuildFolder() {
        if (cwd[0]) {
            EXPECT_EQ(chdir(cwd), 0);
        }
    }
};

// One level of each scene of the kind (2 adventure, 3 hidden object).
std::vector<int> onelevelperscene(int kind) {
    std::vector<int> levels;
    std::set<int> seen;
    for (int l = 1; l <= 124; l++)
        if (leveltype[l] == kind && seen.insert(levelscene[l]).second) levels.push_back(l);
    return levels;
}

template <class Load, class Free> void roundtrips(const char *what, int level, Load load, Free free) {
    const int images = LiveImageCount(), sounds = LiveSoundCount();
    for (int round = 1; round <= 2; round++) {
        load();
        EXPECT_GT(LiveImageCount(), images) << what << " level " << level << ": nothing loaded";
        free();
        EXPECT_EQ(LiveImageCount(), images) << what << " level " << level << " round " << round;
        EXPECT_EQ(LiveSoundCount(), sounds) << what << " level " << level << " round " << round;
    }
    EXPECT_EQ(MissingFileCount(), 0) << what << " level " << level;
}

TEST(MediaLifetime, EveryScenesPicturesAreFreedWithIt) {
    InBuildFolder here;
    std::vector<int> adventure = onelevelperscene(2), hidden = onelevelperscene(3);
    ASSERT_GE(adventure.size(), 3u);   // scene 3, the one that loads its background twice, among them
    ASSERT_GE(hidden.size(), 1u);
    for (int l : adventure) {
        gamelevel = l;
        roundtrips("adventure", l, [] { loadadventurestuff_dynamic(); }, [] { deleteadventurestuff_dynamic(); });
    }
    for (int l : hidden) {
        gamelevel = l;
        roundtrips("hidden object", l, [] { loadhiddenobjectstuff_dynamic(); }, [] { deletehiddenobjectstuff_dynamic(); });
    }
    for (int bg = 1; bg <= 3; bg++)
        roundtrips("background", bg, [bg] { loadgamebg_dynamic(18, bg, 1); }, [] { deletegamebg_dynamic(); });
}

}  // namespace
