export { toggleBookmark, useBookmarksStore } from './bookmarks';
export { BookmarksPopover } from './BookmarksPopover';
export { closeBookmarks, openBookmarks } from './bookmarksPopoverStore';
