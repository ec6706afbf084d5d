export const REACTION_PICKER_WIDTH = 344;
export const REACTION_PICKER_HEIGHT = 380;

/** Where the picker opens: at the click, moved left and up as far as it needs to fit the window. */
export function reactionPickerPosition(x: number, y: number, windowWidth: number, windowHeight: number) {
  return {
    left: Math.min(x, windowWidth - REACTION_PICKER_WIDTH),
    top: Math.min(y, windowHeight - REACTION_PICKER_HEIGHT),
  };
}
