èNo.,ID,Callsign,Name,City,State,Country,Remarks
1,1234567,AB1CD,Ann,Town,ST,US,x<br/>
