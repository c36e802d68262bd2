/*
 * Included from a.h, whose source b.cpp includes this header.
 */
#pragma once

struct B {};
