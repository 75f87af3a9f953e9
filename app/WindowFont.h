#pragma once

// Makes the window's font, Tahoma, available before the window is laid out.
void provideWindowFont();
