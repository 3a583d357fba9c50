// Tests of the list appending shared by the library's linked lists: an empty list, an open
// list, and rings of one and of three entries, which must stay closed with the new entry last.
#include <gtest/gtest.h>
#include <vector>

#include <zan/base/list_links.h>

namespace {

struct Entry {
    Entry* prev = nullptr;
    Entry* next = nullptr;
    int id = 0;
};

// Ids from head forward (at most 10 steps, so a broken ring cannot loop for ever) and from
// tail backward.
std::vector<int> forward(Entry* head) {
    std::vector<int> ids;
    for (Entry* e = head; e != nullptr && ids.size() < 10; e = e->next) {
        ids.push_back(e->id);
        if (e->next == head)
            break;
    }
    return ids;
}
std::vector<int> backward(Entry* tail) {
    std::vector<int> ids;
    for (Entry* e = tail; e != nullptr && ids.size() < 10; e = e->prev) {
        ids.push_back(e->id);
        if (e->prev == tail)
            break;
    }
    return ids;
}

TEST(ListLinks, AppendKeepsOpenListsOpenAndRingsClosed) {
    for (int existing = 0; existing <= 3; existing++) {
        for (int ring = 0; ring <= 1; ring++) {
            if (ring && existing == 0)
                continue;  // an empty list is never a ring
            SCOPED_TRACE(testing::Message() << existing << " entries, ring " << ring);
            Entry e[4];
            Entry* head = nullptr;
            Entry* tail = nullptr;
            for (int i = 0; i < existing; i++) {
                e[i].id = i + 1;
                zan_list_append(head, tail, &e[i]);
            }
            if (ring) {
                tail->next = head;
                head->prev = tail;
            }
            e[3].id = 9;
            zan_list_append(head, tail, &e[3]);

            std::vector<int> ids;
            for (int i = 1; i <= existing; i++)
                ids.push_back(i);
            ids.push_back(9);
            EXPECT_EQ(&e[3], tail);
            EXPECT_EQ(ids, forward(head));
            EXPECT_EQ(std::vector<int>(ids.rbegin(), ids.rend()), backward(tail));
            if (ring) {
                EXPECT_EQ(head, tail->next);
                EXPECT_EQ(tail, head->prev);
            } else {
                EXPECT_EQ(nullptr, tail->next);
                EXPECT_EQ(nullptr, head->prev);
            }
        }
    }
}

}  // namespace
