// State shared by the window, message, keyboard and file halves of the Windows subset:
// the keyboard state table and the reset hooks each half offers to zan_platform_reset.
#ifndef ZAN_PLATFORM_WIN_STATE_H
#define ZAN_PLATFORM_WIN_STATE_H

// Records a key going down (1) or up (0); codes outside 0..255 are ignored.
void zan_win_set_key(int vk, int down);
// 1 while the key is down; 0 for codes outside 0..255.
int zan_win_key_down(int vk);
// A frame was shown: taps the program has seen are released (see win_input.cpp).
void zan_win_frame_shown();
// Releases every key.
void zan_win_clear_keys();
// Forgets every class, window and pending message.
void zan_win_reset_windows();
// Posts a message from the platform itself (activation, close); dropped when there is no window.
void zan_win_post_to_program_window(unsigned int message, unsigned long wparam);
// 1 while the handle names a live window (one that DestroyWindow has not finished with).
int zan_win_window_exists(void* hwnd);
// Marks the program's window as needing a repaint (a WM_PAINT becomes pending).
void zan_win_invalidate_program_window();

#endif  // ZAN_PLATFORM_WIN_STATE_H
