// Translation unit that carries the precompiled toolkit header.
