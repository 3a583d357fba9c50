// The demo programme: font loading and the intro, the menu with its five entries, and the four
// scripted demonstrations, all drawn through the global text handler on the back buffer.
#ifndef FROST_DEMO_DEMO_H
#define FROST_DEMO_DEMO_H

class ZANTextQueue;

// Loads the five fonts, clears the text handler and plays the intro (once, at start-up).
void Demo_Init();
// Shows the menu until the user runs one demonstration or quits; always 1.
int Game_Main();

void Intro_Sequence();
// The four title commands (not looping) and the three variants of a menu entry's queue.
ZANTextQueue* Title_Queue();
ZANTextQueue* Item_Queue(int y);
ZANTextQueue* Item_Queue_Selected(int y);
ZANTextQueue* Item_Queue_Left(int y);
// Replaces the five entries (level 1) with the given selection and the entry just left.
void Draw_Menu(int selected, int previous);
// Runs the demonstration of a menu index: 1 for "Quit", 0 otherwise.
int Run_Demo(int index);

void Demo_Motion();
void Demo_Delayed_Printing();
void Demo_Colors();
void Demo_Extra_Effects();

// The frame loop shared by the four demonstrations: runs until Escape or Enter (or until the
// window is closed), then clears the text handler.
void Demo_Frame_Loop();
// The drawing half of every menu and demo frame: clear, advance and draw the texts, the node
// count and the frame rate, flip, and pump one message.
void Show_Text_Frame();
// Prints the handler's node count at (0, 20) in white, as every menu and demo frame does.
void Print_Node_Count();

#endif  // FROST_DEMO_DEMO_H
