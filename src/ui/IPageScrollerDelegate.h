#pragma once
// The data source of a pager: how many pages there are and what each page object shows.

namespace korvel {

class Node;
class PageScroller;

class IPageScrollerDelegate {
public:
    virtual ~IPageScrollerDelegate() = default;
    virtual int GetNumberOfCells(PageScroller& scroller) = 0;
    virtual void OnCellFill(Node& page, int index) = 0;
};

} // namespace korvel
