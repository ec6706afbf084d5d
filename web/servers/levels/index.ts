export { openFuelDialog } from './fuelController';
export { FuelDialog } from './FuelDialog';
export { closeFuelDialog } from './fuelStore';
