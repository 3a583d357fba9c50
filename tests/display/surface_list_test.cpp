// Tests of ZANSurfaceList: order of entries, removal at the head, middle and tail, null and
// empty cases, and restoring lost surfaces (entries without a surface passed over).
#include <zan/platform/test_controls.h>

#include "support/display_fixture.h"

using zantest::clear_log;
using zantest::list_length;
using zantest::log_lines;

namespace {

class SurfaceListTest : public zantest::DisplayTest {};

// Distinct stand-ins for surfaces; the list never touches them except in restore_surfaces.
LPDIRECTDRAWSURFACE fake(uintptr_t n) {
    // Multiplying by 64 gives distinct, nonzero, aligned pointer values for any n from 1 up, so
    // fake(2) is 128; fake(0) would be null.
    return (LPDIRECTDRAWSURFACE)(n * 64);
}

// Walks from head along next only, so it checks the forward links; the tests check head and tail
// separately for the ends.
std::vector<LPDIRECTDRAWSURFACE> contents() {
    std::vector<LPDIRECTDRAWSURFACE> out;
    for (ZANSurfaceNode* e = surface_list.head; e != nullptr; e = e->next)
        out.push_back(e->surface);
    return out;
}

TEST_F(SurfaceListTest, EntriesKeepTheOrderOfAdding) {
    ZANSurfaceNode* a = surface_list.add_surface(fake(1));
    ZANSurfaceNode* b = surface_list.add_surface(fake(2));
    ZANSurfaceNode* c = surface_list.add_surface(fake(3));
    EXPECT_EQ(surface_list.head, a);
    EXPECT_EQ(surface_list.tail, c);
    EXPECT_EQ(list_length(), 3);
    EXPECT_EQ(contents(), (std::vector<LPDIRECTDRAWSURFACE>{fake(1), fake(2), fake(3)}));
    // Removing all three in adding order must leave the list empty, so the next test starts from
    // no entries.
    surface_list.remove_surface(a);
    surface_list.remove_surface(b);
    surface_list.remove_surface(c);
    EXPECT_EQ(list_length(), 0);
}

// Removing each position of three entries leaves the other two linked in their order.
TEST_F(SurfaceListTest, RemovingAnyOfThree) {
    // Each pass builds a fresh list of three and removes position removed (0 head, 1 middle, 2
    // tail). For removed = 1, want is {fake(1), fake(3)}, with fake(1) at the head and fake(3) at
    // the tail.
    for (int removed = 0; removed < 3; removed++) {
        ZANSurfaceNode* nodes[3];
        for (int i = 0; i < 3; i++)
            nodes[i] = surface_list.add_surface(fake(i + 1));
        surface_list.remove_surface(nodes[removed]);
        std::vector<LPDIRECTDRAWSURFACE> want;
        for (int i = 0; i < 3; i++)
            if (i != removed)
                want.push_back(fake(i + 1));
        // Streaming removed into the failure message names the position that failed.
        EXPECT_EQ(list_length(), 2) << removed;
        EXPECT_EQ(contents(), want) << removed;
        EXPECT_EQ(surface_list.head->surface, want.front());
        EXPECT_EQ(surface_list.tail->surface, want.back());
        for (int i = 0; i < 3; i++)
            if (i != removed)
                surface_list.remove_surface(nodes[i]);
        // With the other two removed the list is empty again, so the next pass starts from
        // nothing.
        EXPECT_EQ(surface_list.head, nullptr);
        EXPECT_EQ(surface_list.tail, nullptr);
    }
}

TEST_F(SurfaceListTest, RemovingTheOnlyEntryEmptiesTheListAndAddingStartsItAgain) {
    ZANSurfaceNode* only = surface_list.add_surface(fake(1));
    surface_list.remove_surface(only);
    EXPECT_EQ(surface_list.head, nullptr);
    EXPECT_EQ(surface_list.tail, nullptr);
    ZANSurfaceNode* again = surface_list.add_surface(fake(2));
    EXPECT_EQ(surface_list.head, again);
    EXPECT_EQ(surface_list.tail, again);
    // A node added to an emptied list must carry no links left over from the earlier entry.
    EXPECT_EQ(again->prev, nullptr);
    EXPECT_EQ(again->next, nullptr);
    surface_list.remove_surface(again);
}

TEST_F(SurfaceListTest, RemovingNullIsHarmless) {
    surface_list.remove_surface(nullptr);  // empty list
    EXPECT_EQ(surface_list.head, nullptr);
    EXPECT_EQ(surface_list.tail, nullptr);
    ZANSurfaceNode* a = surface_list.add_surface(fake(1));
    ZANSurfaceNode* b = surface_list.add_surface(fake(2));
    // A null removal on a non-empty list must leave both entries and their order as they were.
    surface_list.remove_surface(nullptr);
    EXPECT_EQ(contents(), (std::vector<LPDIRECTDRAWSURFACE>{fake(1), fake(2)}));
    surface_list.remove_surface(b);
    surface_list.remove_surface(a);
}

TEST_F(SurfaceListTest, NodeOperations) {
    ZANSurfaceNode first, second;
    first.set(fake(5));
    EXPECT_EQ(first.surface, fake(5));
    EXPECT_EQ(first.prev, nullptr);
    EXPECT_EQ(first.next, nullptr);
    first.link_after(&second);
    EXPECT_EQ(first.next, &second);
    EXPECT_EQ(second.prev, &first);
    // Made on the heap because deleting it is what the test checks for unlinking.
    ZANSurfaceNode* middle = new ZANSurfaceNode();
    first.link_after(middle);
    EXPECT_EQ(first.next, middle);
    EXPECT_EQ(middle->next, &second);
    EXPECT_EQ(second.prev, middle);
    delete middle;  // unlinks itself
    EXPECT_EQ(first.next, &second);
    EXPECT_EQ(second.prev, &first);
    // The stack nodes are detached by hand before they leave scope, so neither destructor finds a
    // linked neighbour.
    first.next = nullptr;
    second.prev = nullptr;
}

TEST_F(SurfaceListTest, RestoreOnAnEmptyListWritesItsLineOnly) {
    surface_list.restore_surfaces();
    // Even with no entries, the call line is written once.
    EXPECT_EQ(log_lines(), std::vector<std::string>{"ZANSurfaceList::restore_surfaces() called"});
}

TEST_F(SurfaceListTest, RestoreBringsBackLostSurfacesAndSkipsEmptyEntries) {
    ZANBitmap a(1), b(1);
    ASSERT_EQ(a.create(4, 4, 0), 1);
    // An entry with no surface lies between the two bitmaps' surfaces, so the restore must pass
    // over it and still reach b.
    ZANSurfaceNode* empty = surface_list.add_surface(nullptr);
    ASSERT_EQ(b.create(4, 4, 0), 1);

    zan_dd_display_lost();
    EXPECT_EQ(a.image->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(b.image->IsLost(), DDERR_SURFACELOST);
    zan_dd_set_app_active(1);
    // Clearing the log here means only lines written by restore_surfaces are compared.
    clear_log();
    surface_list.restore_surfaces();
    EXPECT_EQ(a.image->IsLost(), DD_OK);
    EXPECT_EQ(b.image->IsLost(), DD_OK);
    // Successful restores write nothing beyond the call line.
    EXPECT_EQ(log_lines(), std::vector<std::string>{"ZANSurfaceList::restore_surfaces() called"});
    surface_list.remove_surface(empty);
}

TEST_F(SurfaceListTest, RestoreReportsNothingForASurfaceThatStaysLost) {
    ZANBitmap a(1), b(1);
    ASSERT_EQ(a.create(4, 4, 0), 1);
    ASSERT_EQ(b.create(4, 4, 0), 1);
    zan_dd_display_lost();
    zan_dd_set_app_active(1);
    // The one injected Restore failure meets the first surface in the list, a's, because entries
    // keep the order of adding.
    zan_dd_inject_fault("Restore", DDERR_WRONGMODE, 1);
    clear_log();
    surface_list.restore_surfaces();
    EXPECT_EQ(a.image->IsLost(), DDERR_SURFACELOST);  // its Restore failed
    EXPECT_EQ(b.image->IsLost(), DD_OK);              // the next one is still restored
    // A failed Restore adds no line of its own.
    EXPECT_EQ(log_lines(), std::vector<std::string>{"ZANSurfaceList::restore_surfaces() called"});

    // A blit into the lost surface is reported by the bitmap.
    clear_log();
    // full_blit still returns 1 when Blt fails; the failure shows only as the logged line.
    EXPECT_EQ(b.full_blit(&a, 0, 0), 1);
    EXPECT_EQ(log_lines(), std::vector<std::string>{
                               "ZANBitmap - ZANBitmap::full_blit() - Destination->image->Blt(\t"
                               "&dest_rect, image, &source_rect, (DDBLT_WAIT), NULL); - "
                               "DDERR_SURFACELOST "});
}

}  // namespace
