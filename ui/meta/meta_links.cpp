/*
 * Keeps the links in the running engine, so a new engine starts with them empty.
 */
#include "ui/meta/meta_links.hpp"

#include "engine/core/engine.hpp"

MetaLinks& MetaLinks::Of() { return engine::Engine::Current().FindOrAddSubsystem<MetaLinks>(); }
