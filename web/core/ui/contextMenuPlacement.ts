export const CONTEXT_MENU_WIDTH = 232;
export const CONTEXT_MENU_ENTRY_HEIGHT = 34;
const EDGE_GAP = 8;
const BOTTOM_ALLOWANCE = 16;

export interface MenuPlacementInput {
  x: number;
  y: number;
  entryCount: number;
  windowWidth: number;
  windowHeight: number;
}

/** Opens at the pointer, pushed back inside the window when it would run off the right or bottom edge. */
export function contextMenuPosition({ x, y, entryCount, windowWidth, windowHeight }: MenuPlacementInput) {
  return {
    top: Math.max(
      EDGE_GAP,
      Math.min(y, windowHeight - CONTEXT_MENU_ENTRY_HEIGHT * entryCount - BOTTOM_ALLOWANCE),
    ),
    left: Math.max(EDGE_GAP, Math.min(x, windowWidth - CONTEXT_MENU_WIDTH)),
  };
}
