/*
 * Keeps one shared set of hooks, created at first use.
 */
#include "ui/home/homehooks.h"

HomeHooks& HomeHooks::instance()
{
    static HomeHooks hooks;
    return hooks;
}
