/*
 * Chains its colour filter onto the context's and, without `subtree`, restores the saved one for
 * children.
 */
#include "platform/GreyOut.h"

namespace korvel {

void GreyOut::EnterNode(DrawContext& ctx) {
    above = ctx.filter;
    ctx.filter = ctx.filter.Then({desaturate, brightness});
}

void GreyOut::EnterChildren(DrawContext& ctx) {
    if (!subtree) ctx.filter = above;
}

} // namespace korvel
