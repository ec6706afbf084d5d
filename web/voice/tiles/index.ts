export { ScreenTiles } from './ScreenTiles';
